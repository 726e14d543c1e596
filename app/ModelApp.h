// The application-wide state: which view is shown and which comes next, the breadcrumb of
// views, the selected element and the active colouring, and the values the table screen
// compares to decide whether it must rebuild. Three operations also write the settings
// record and save it at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/TransitionMethod.h"
#include "runtime/event/EventSource.h"

class View_BASE;
class Data_Users;

class ModelApp : public rt::EventSource {
  public:
    static constexpr const char* ANI_DONE = "aniDone";
    static constexpr const char* VIEW_CHANGE = "viewChange";
    static constexpr const char* JUMP_ELEMENT = "jumpElement";
    // Declared for listeners; nothing raises them.
    static constexpr const char* CHANGE_COLORING = "changeColoring";
    static constexpr const char* CHANGE_TEMP = "changeString";

    // The settings record the three writing operations save to (none in a bare model).
    std::shared_ptr<Data_Users> dataUsers;

    std::vector<std::string> viewBreadcrumb;
    std::shared_ptr<View_BASE> currentView;
    std::shared_ptr<View_BASE> nextView;
    TransitionMethod nextViewMethod;
    std::string nextViewName;
    double transitionSpeed = 0.5;
    bool animating = false;
    bool nextMidLoad = false;
    std::string tempType;
    double maxRadius = 0;
    std::string selectedElement;
    int selectedElementPlace = 0;
    int selectedElementPlaceSaved = 0;
    std::string selectedClassification;
    int selectedClassificationSlot = 0;
    std::string selectedClassificationLegend;
    int pressSave = 0;
    int savedLayout = 0;
    std::string savedClassification;

    void doneAnimatingViews();
    void addBreadcrumb(const std::string& viewName);
    void removeBreadcrumb();
    void changeViews(const std::string& viewName, const TransitionMethod& method);
    // The usual switches, as long as the start-up's slide at the view model's scale: forward
    // the outgoing view slides away to the left; backward the previous one comes back.
    TransitionMethod slideForward(double scaleTo) const {
        return {"left", "away", "easeIn", transitionSpeed * scaleTo};
    }
    TransitionMethod slideBack(double scaleTo) const {
        return {"right", "back", "easeIn", transitionSpeed * scaleTo};
    }
    // A tap selected a new element: stored as the selected place and announced.
    void jumpElement(const std::string& newElement, int newPlace);
    // Stored now; the table is recoloured when the settings window closes.
    void changeClassification(const std::string& newClassification, int newSlot,
                              const std::string& newLegend);
    // "traditional" stores 0, anything else 1.
    void changeLayout(const std::string& newLayout);
};
