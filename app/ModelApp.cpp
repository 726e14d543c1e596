#include "app/ModelApp.h"

#include "app/DocClass.h"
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
    if (DocClass::dataUsers) {
        DocClass::dataUsers->setEntry(Data_Users::PLACE, newPlace);
        DocClass::dataUsers->saveData();
    }
    dispatchEvent(JUMP_ELEMENT);
}

void ModelApp::changeClassification(const std::string& newClassification, int newSlot,
                                    const std::string& newLegend) {
    selectedClassification = newClassification;
    selectedClassificationSlot = newSlot;
    selectedClassificationLegend = newLegend;
    if (DocClass::dataUsers) {
        DocClass::dataUsers->setEntry(Data_Users::COLORING, newClassification);
        DocClass::dataUsers->saveData();
    }
}

void ModelApp::changeLayout(const std::string& newLayout) {
    if (!DocClass::dataUsers) return;
    DocClass::dataUsers->setEntry(Data_Users::LAYOUT, newLayout == "traditional" ? 0 : 1);
    DocClass::dataUsers->saveData();
}
