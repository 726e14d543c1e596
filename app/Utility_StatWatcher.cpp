#include "app/Utility_StatWatcher.h"

#include <cmath>
#include <string>

#include "runtime/event/Loop.h"
#include "state/ModelView.h"

namespace {

// The size the labels are made at: 22 letters, wider than any figure they show.
const char* const kSizingText = "xxxxxxxxxxxxxxxxxxxxxx";

}  // namespace

Utility_StatWatcher::Sources Utility_StatWatcher::Sources::live() {
    return {[] { return 1000.0 / rt::Loop::kFrameMs; }, [] { return rt::ProcessMemory::read(); }};
}

Utility_StatWatcher::Utility_StatWatcher(const std::shared_ptr<ModelView>& modelView,
                                         Sources sources)
    : sources_(std::move(sources)) {
    name = "Utility_StatWatcher";
    const double scaleTo = modelView ? modelView->scaleTo : 1.0;
    auto label = [scaleTo] {
        return std::make_shared<UILabel>(kSizingText, "labelWatcher", scaleTo);
    };
    labelFPS = label();
    labelMemUsed = label();
    labelMemFree = label();
    labelMemTotal = label();
    labelSTAT1 = label();
    labelSTAT2 = label();
    labelSTAT3 = label();
    labelSTAT4 = label();

    const double side = labelFPS->width() + 20;
    background = std::make_shared<rt::Shape>();
    background->fillRect({0, 0, side, side}, 0xFFFFFFFF);
    background->setAlpha(0.65);
    addChild(background);

    const double h = labelFPS->height();
    struct Row {
        const std::shared_ptr<UILabel>& label;
        double lines;
        bool shown;
    };
    for (const Row& row :
         {Row{labelFPS, 0, true}, Row{labelMemUsed, 2, true}, Row{labelMemFree, 3, true},
          Row{labelMemTotal, 4, true}, Row{labelSTAT1, 5, false}, Row{labelSTAT2, 6, false},
          Row{labelSTAT3, 7, false}, Row{labelSTAT4, 8, false}}) {
        row.label->setPosition(10, 10 + row.lines * h);
        if (row.shown) addChild(row.label);
    }

    timer_ = std::make_shared<rt::Timer>(kRefreshMs);
    timer_->addEventListener(rt::Timer::TIMER, this, &Utility_StatWatcher::tick);
    timer_->start();
}

Utility_StatWatcher::~Utility_StatWatcher() {
    // The timer may outlive the overlay in the loop's schedule; it must not call back.
    timer_->removeListenersOf(this);
    timer_->stop();
}

long long Utility_StatWatcher::kilobytes(uint64_t bytes) {
    return std::llround(double(bytes) / 1000.0);
}

void Utility_StatWatcher::tick(rt::Event&) {
    refresh();
}

void Utility_StatWatcher::refresh() {
    samples.push_back(sources_.frameRate());
    if (samples.size() > kSamples) samples.pop_front();
    double sum = 0;
    for (double s : samples) sum += s;
    const long long average = std::llround(sum / double(samples.size()));
    labelFPS->newText(std::to_string(average) + " fps");

    const rt::ProcessMemory memory = sources_.memory();
    labelMemUsed->newText(std::to_string(kilobytes(memory.privateBytes)) + " kb mem used");
    labelMemTotal->newText(std::to_string(kilobytes(memory.usedBytes)) + " kb mem total");
    labelMemFree->newText(std::to_string(kilobytes(memory.freeBytes)) + " kb mem free");
}
