// A diagnostic overlay for the top-left corner: the frame rate (the average of the last 20
// samples of the display's target rate) and the process's memory figures in kilobytes of
// 1000 bytes, refreshed every 100 ms from construction on until the process ends. The root
// keeps it on top of everything it adds; the app as configured never creates it (the
// command-line option --stats does).
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "runtime/diagnostics/ProcessMemory.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/event/Timer.h"
#include "ui/UILabel.h"

class ModelView;

class Utility_StatWatcher : public rt::Container {
  public:
    // Where the figures come from; the live ones read the display's rate and the process.
    struct Sources {
        std::function<double()> frameRate;
        std::function<rt::ProcessMemory()> memory;
        static Sources live();
    };

    explicit Utility_StatWatcher(const std::shared_ptr<ModelView>& modelView,
                                 Sources sources = Sources::live());
    ~Utility_StatWatcher() override;

    // One refresh, as each tick of the timer runs it.
    void refresh();

    // Bytes as whole kilobytes of 1000, rounded to nearest (1,499 is 1, 1,500 is 2).
    static long long kilobytes(uint64_t bytes);

    static constexpr double kRefreshMs = 100;
    static constexpr size_t kSamples = 20;

    rt::ShapePtr background;  // white, as wide and high as the frame-rate label + 20, at 0.65
    std::shared_ptr<UILabel> labelFPS;
    std::shared_ptr<UILabel> labelMemUsed;
    std::shared_ptr<UILabel> labelMemFree;
    std::shared_ptr<UILabel> labelMemTotal;
    // Laid out below the others for whoever wants more lines; never shown.
    std::shared_ptr<UILabel> labelSTAT1;
    std::shared_ptr<UILabel> labelSTAT2;
    std::shared_ptr<UILabel> labelSTAT3;
    std::shared_ptr<UILabel> labelSTAT4;
    std::deque<double> samples;  // the last 20 frame-rate samples, oldest first

  private:
    void tick(rt::Event&);

    Sources sources_;
    rt::TimerPtr timer_;
};
