// The pacer.
#include "watch/pacing.h"

#include <algorithm>
#include <cmath>

namespace zorlan {

Pacer::Pacer(double rate, Clock::time_point now) : rate_(std::clamp(rate, kSlowest, kFastest)) {
  Restart(now);
}

void Pacer::Restart(Clock::time_point now) {
  since_ = now;
  ran_since_ = 0;
}

std::int64_t Pacer::Due(Clock::time_point now, std::int64_t unpaced_batch) const {
  if (paused_) return steps_;
  if (unpaced_) return unpaced_batch;
  const std::int64_t due = Behind(now);
  // A viewer stopped (Ctrl+Z, a suspended machine) comes back far behind: never more than the
  // tenth of a second's worth that Ran lets stand, or the time stopped would come out in a burst.
  return std::clamp<std::int64_t>(due, 0, MostBehind());
}

std::int64_t Pacer::Behind(Clock::time_point now) const {
  const double seconds = std::chrono::duration<double>(now - since_).count();
  return static_cast<std::int64_t>(std::floor(seconds * rate_)) - ran_since_;
}

std::int64_t Pacer::MostBehind() const {
  return std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(rate_ / 10)), 1);
}

void Pacer::Ran(std::int64_t generations, Clock::time_point now) {
  if (paused_) {
    steps_ = std::max<std::int64_t>(steps_ - generations, 0);
    return;
  }
  ran_since_ += generations;
  // Behind by more than a tenth of a second: let the rest go.
  if (!unpaced_ && Behind(now) > MostBehind()) Restart(now);
}

void Pacer::Pause(Clock::time_point) {
  paused_ = true;
  steps_ = 0;
}

void Pacer::Resume(Clock::time_point now) {
  paused_ = false;
  steps_ = 0;
  Restart(now);
}

void Pacer::Step() {
  if (paused_) ++steps_;
}

void Pacer::Faster(Clock::time_point now) {
  if (rate_ * 2 > kFastest) {
    unpaced_ = true;
  } else {
    rate_ *= 2;
  }
  Restart(now);
}

void Pacer::Slower(Clock::time_point now) {
  if (unpaced_) {
    unpaced_ = false;
  } else {
    rate_ = std::max(rate_ / 2, kSlowest);
  }
  Restart(now);
}

void RateMeter::Add(Clock::time_point now, double gens) {
  samples_.emplace_back(now, gens);
  // Keep one count older than the span, so that the span is always covered.
  while (samples_.size() > 2 && now - samples_[1].first >= kSpan)
    samples_.pop_front();
}

double RateMeter::Rate() const {
  if (samples_.size() < 2) return 0;
  const auto& [t0, g0] = samples_.front();
  const auto& [t1, g1] = samples_.back();
  const double seconds = std::chrono::duration<double>(t1 - t0).count();
  return seconds > 0 ? (g1 - g0) / seconds : 0;
}

}  // namespace zorlan
