// Pacing a colony for a person: how many generations to run now, for a rate in generations a
// second, paused or not, with single steps; decided on the times it is given, so that tests can
// drive it on a fake clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <utility>

namespace zorlan {

class Pacer {
 public:
  using Clock = std::chrono::steady_clock;
  // Rates double and halve between these; one doubling past the fastest is unpaced.
  static constexpr double kSlowest = 1;
  static constexpr double kFastest = 1 << 26;

  explicit Pacer(double rate, Clock::time_point now);

  // Generations due at `now` and not yet run (unpaced: as many as `unpaced_batch`). Once more
  // than a tenth of a second's worth is behind, the rest is dropped: a colony slower than its
  // rate runs as fast as it can, and does not make up for it later in a burst.
  std::int64_t Due(Clock::time_point now, std::int64_t unpaced_batch) const;
  // They ran.
  void Ran(std::int64_t generations, Clock::time_point now);

  void Pause(Clock::time_point now);
  void Resume(Clock::time_point now);
  void TogglePause(Clock::time_point now) { paused_ ? Resume(now) : Pause(now); }
  bool paused() const { return paused_; }
  // While paused: one generation is due at the next Due.
  void Step();

  void Faster(Clock::time_point now);
  void Slower(Clock::time_point now);
  bool unpaced() const { return unpaced_; }
  double rate() const { return rate_; }

 private:
  void Restart(Clock::time_point now);
  // Generations the rate asks for by `now` and not yet run (paced).
  std::int64_t Behind(Clock::time_point now) const;
  // A tenth of a second's worth of generations, at least one.
  std::int64_t MostBehind() const;

  double rate_;
  bool unpaced_ = false;
  bool paused_ = false;
  std::int64_t steps_ = 0;  // single steps asked for while paused
  Clock::time_point since_;
  std::int64_t ran_since_ = 0;
};

// The rate a colony reaches: generations over about the last second, from the counts it is
// given as it runs.
class RateMeter {
 public:
  using Clock = std::chrono::steady_clock;
  // How far back the rate looks.
  static constexpr auto kSpan = std::chrono::seconds(1);

  // The count stood at `gens` at `now`.
  void Add(Clock::time_point now, double gens);
  // Generations a second over the span that ends at the newest count; 0 until there are two.
  double Rate() const;
  // Forget the counts (a new start, a jump: the count goes back or leaps).
  void Clear() { samples_.clear(); }

 private:
  std::deque<std::pair<Clock::time_point, double>> samples_;
};

}  // namespace zorlan
