// The clock the benchmark times itself with.
#ifndef TIVRO_PLATFORM_CLOCK_H_
#define TIVRO_PLATFORM_CLOCK_H_

namespace tivro {

class Clock {
 public:
  virtual ~Clock() = default;
  // Local time of day in seconds since midnight, to the hundredth.
  virtual double TimeOfDay() = 0;
};

class RealClock : public Clock {
 public:
  double TimeOfDay() override;
};

}  // namespace tivro

#endif  // TIVRO_PLATFORM_CLOCK_H_
