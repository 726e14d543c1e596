// An alert window: a title, a message and an OK button over the alert art, at the centre of
// the screen. One is built per message (through AppState::showAlert) and lives until its
// close animation ends. Both texts are HTML text for the labels: a caller that shows text
// from outside the app escapes it first.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Container.h"
#include "ui/UIButton.h"
#include "ui/UIGraphic.h"
#include "ui/UILabel.h"

class AppState;

class App_Alert : public rt::Container {
  public:
    App_Alert(const AppState& state, const std::string& title, const std::string& message,
              double scaleTo);

    std::shared_ptr<UIGraphic> windowBackground;
    std::shared_ptr<UIButton> buttonOk;
    std::shared_ptr<UILabel> labelTitle;
    std::shared_ptr<UILabel> labelMessage;

  private:
    void fitMessage(const std::string& message, double roomTop, double roomBottom);
};
