// The interface kit's demo view: no screen of the table uses the kit's lists, joined
// buttons, action sheet or generic behaviours, so this view shows them all at work and
// lets scripts and tests reach them through the view registry ("change-view View_KitDemo").
// It holds a row of joined buttons that selects a state of matter, a list of users to pick
// one from, a list leading forward to the second page, a button that slides up an action
// sheet with the record-keeping buttons, and a back button. The behaviours are attached
// when the view becomes the current one and detached when a switch takes it away.
#pragma once

#include <memory>

#include "state/View_BASE.h"
#include "ui/UIActionSheet.h"
#include "ui/UIButton.h"
#include "ui/UIGraphic.h"
#include "ui/UILabel.h"
#include "ui/UIScrollList.h"
#include "ui/UISegmented.h"

class View_KitDemo : public View_BASE {
  public:
    View_KitDemo(AppState& state, std::shared_ptr<ControllerView> controllerView);
    ~View_KitDemo() override;

    void activateMe() override;
    void deactivateMe() override;
    void reorient() override;

    std::shared_ptr<UIGraphic> myBackground;
    std::shared_ptr<UILabel> labelTitle;
    std::shared_ptr<UIButton> backButton;
    std::shared_ptr<UISegmented> stateSegments;
    std::shared_ptr<UILabel> labelSelection;  // the selection the segments made
    std::shared_ptr<UIScrollList> userList;
    std::shared_ptr<UIScrollList> pageList;
    std::shared_ptr<UIButton> actionButton;
    std::shared_ptr<UIActionSheet> actionSheet;  // first button cancels, then save, then remove

  private:
    void selectionChanged(rt::Event&);
};
