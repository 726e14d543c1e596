// The About window: the version line, three action buttons (learn about the maker, share,
// more apps), a line of three policy links with separators, and the OK button; every other
// text is window art. The window has no behaviour of its own: the outside-link controller
// arms the links and the action buttons, the pop-up controller the share button and OK.
#pragma once

#include <memory>

#include "runtime/display/Container.h"
#include "ui/UIButton.h"
#include "ui/UIGraphic.h"
#include "ui/UILabel.h"

class AppState;

class App_About : public rt::Container {
  public:
    using ButtonPtr = std::shared_ptr<UIButton>;

    App_About(AppState& state, double scaleTo);

    std::shared_ptr<UIGraphic> windowBackground;
    ButtonPtr buttonOk;
    std::shared_ptr<UILabel> labelVersion;
    ButtonPtr moreHS;   // more apps by the maker
    ButtonPtr shareHS;  // share the app
    ButtonPtr aboutHS;  // learn about the maker
    ButtonPtr buttonPrivacy;
    ButtonPtr buttonTermOfUse;
    ButtonPtr buttonCopyright;
    ButtonPtr separatorFirst;  // never armed
    ButtonPtr separatorSecond;
};
