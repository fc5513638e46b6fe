/*
 * Returns local seconds since midnight from the wall clock, microseconds cut to whole hundredths,
 * so 987654 microseconds adds 0.98.
 */
#include "platform/clock.h"

#include <sys/time.h>

#include <ctime>

namespace tivro {

double RealClock::TimeOfDay() {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  const std::time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  const int hundredths = static_cast<int>(now.tv_usec / 10000);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + hundredths * 0.01;
}

}  // namespace tivro
