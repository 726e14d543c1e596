#include "state/ModelApp.h"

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
    storeSelectedPlace();
    dispatchEvent(JUMP_ELEMENT);
}

void ModelApp::passOver(const std::string& element, int place) {
    selectedElement = element;
    selectedElementPlace = place;
}

void ModelApp::storeSelectedPlace() {
    if (!dataUsers) return;
    dataUsers->setEntry(Data_Users::PLACE, selectedElementPlace);
    dataUsers->saveData();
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

void ModelApp::changeTemperature(const std::string& unit) {
    if (dataUsers) dataUsers->changeTemperature(unit);
    dispatchEvent(CHANGE_TEMP);
}

bool ModelApp::settingsChanged() const {
    const int layout = dataUsers ? dataUsers->number(Data_Users::LAYOUT) : savedLayout;
    return savedClassification != selectedClassification || savedLayout != layout;
}

void ModelApp::applySettings() {
    if (!settingsChanged()) return;
    savedClassification = selectedClassification;
    if (dataUsers) savedLayout = dataUsers->number(Data_Users::LAYOUT);
    dispatchEvent(CHANGE_COLORING);
}
