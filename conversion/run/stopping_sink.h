// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <stop_token>
#include <string_view>

#include "conversion/text/text_sink.h"

namespace wayquill {

// Thrown where a run asked to stop leaves its work: no byte more goes to its files.
class RunStopped : public std::runtime_error {
  public:
    RunStopped() : std::runtime_error("the run was asked to stop") {}
};

// Hands a text on to `sink` piece by piece until the run is asked to stop, then throws RunStopped
// instead: a long text (a plan at 1 m spacing) ends within one piece of the stop, not at its end.
class StoppingSink final : public TextSink {
  public:
    StoppingSink(TextSink& sink, std::stop_token stop) : sink_(sink), stop_(std::move(stop)) {}

    void write(std::string_view bytes) override {
        if (stop_.stop_requested()) throw RunStopped();
        sink_.write(bytes);
    }

  private:
    TextSink& sink_;
    std::stop_token stop_;
};

}  // namespace wayquill
