// The application-wide state: which view is shown and which comes next, the breadcrumb of
// views, the selected element and the active colouring, and the values the table screen
// compares to decide whether it must rebuild. The model is the only writer of the selection
// and of the settings it carries into the settings record; every such write is saved at
// once, and the changes the table screen follows are announced.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/event/EventSource.h"
#include "ui/TransitionMethod.h"

class View_BASE;
class Data_Users;

class ModelApp : public rt::EventSource {
  public:
    static constexpr rt::EventKind ANI_DONE = rt::EventKind::AniDone;
    static constexpr rt::EventKind VIEW_CHANGE = rt::EventKind::ViewChange;
    // A tap selected an element: the marker goes there.
    static constexpr rt::EventKind JUMP_ELEMENT = rt::EventKind::JumpElement;
    // A new colouring or layout takes effect: the table is recoloured.
    static constexpr rt::EventKind CHANGE_COLORING = rt::EventKind::ChangeColoring;
    // A new temperature unit: the large tile is drawn anew.
    static constexpr rt::EventKind CHANGE_TEMP = rt::EventKind::ChangeTemp;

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
    // The dragged marker is over another element: it is the selected one, stored once the
    // marker comes to rest (storeSelectedPlace); nothing is announced.
    void passOver(const std::string& element, int place);
    // Writes the selected place into the settings record.
    void storeSelectedPlace();
    // A press on the table begins: the place selected then, to tell later whether it changed.
    void notePress() { pressSave = selectedElementPlace; }
    // Stored now; the table is recoloured when the settings window closes (applySettings).
    void changeClassification(const std::string& newClassification, int newSlot,
                              const std::string& newLegend);
    // "traditional" stores 0, anything else 1.
    void changeLayout(const std::string& newLayout);
    // Stored and announced (CHANGE_TEMP).
    void changeTemperature(const std::string& unit);
    // Whether the colouring or the stored layout differs from the one applied.
    bool settingsChanged() const;
    // The settings window closes: when the settings changed, the colouring and the layout
    // become the applied ones and CHANGE_COLORING is raised.
    void applySettings();
};
