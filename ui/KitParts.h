// Small helpers shared by the kit's composite widgets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/UIButton.h"

namespace kitparts {

// Entry i of a per-button list, or "" (absent) where the list is shorter.
inline std::string entryOrNone(const std::vector<std::string>& list, size_t i) {
    return i < list.size() ? list[i] : "";
}

// Leaves the first button where it is and puts the top of each further one at the previous
// one's top + its height + `gap`.
inline void stack(const std::vector<std::shared_ptr<UIButton>>& buttons, double gap) {
    for (size_t i = 1; i < buttons.size(); ++i) {
        const UIButton& previous = *buttons[i - 1];
        buttons[i]->setY(previous.y() + previous.height() + gap);
    }
}

}  // namespace kitparts
