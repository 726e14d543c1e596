#include "app/ModelApp.h"

#include "data/Data_Users.h"

void ModelApp::doneAnimatingViews() {
    dispatchEvent(ANI_DONE);
}

void ModelApp::addBreadcrumb(const std::string& viewName) {
    viewBreadcrumb.push_back(viewName);
}

void ModelApp::removeBreadcrumb() {
    if (!viewBreadcrumb.empty()) viewBreadcrumb.pop_back();
}

void ModelApp::changeViews(const std::string& viewName, const TransitionMethod& method) {
    nextViewName = viewName;
    nextViewMethod = method;
    dispatchEvent(VIEW_CHANGE);
}

void ModelApp::jumpElement(const std::string& newElement, int newPlace) {
    selectedElementPlaceSaved = selectedElementPlace;
    selectedElement = newElement;
    selectedElementPlace = newPlace;
    if (dataUsers) {
        dataUsers->setEntry(Data_Users::PLACE, newPlace);
        dataUsers->saveData();
    }
    dispatchEvent(JUMP_ELEMENT);
}

void ModelApp::changeClassification(const std::string& newClassification, int newSlot,
                                    const std::string& newLegend) {
    selectedClassification = newClassification;
    selectedClassificationSlot = newSlot;
    selectedClassificationLegend = newLegend;
    if (dataUsers) {
        dataUsers->setEntry(Data_Users::COLORING, newClassification);
        dataUsers->saveData();
    }
}

void ModelApp::changeLayout(const std::string& newLayout) {
    if (!dataUsers) return;
    dataUsers->setEntry(Data_Users::LAYOUT, newLayout == "traditional" ? 0 : 1);
    dataUsers->saveData();
}
