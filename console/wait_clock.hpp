// The clock --wait sleeps on: the real-time clock, so that a suspend or a
// change of the system's time wakes it at the right moment, and SIGTERM,
// which ends the wait. Tests give a clock of their own.
#pragma once

#include <memory>

namespace azelo::console {

class WaitClock {
  public:
    virtual ~WaitClock() = default;
    // Seconds since 1970-01-01T00:00:00Z on the real-time clock.
    virtual double Now() = 0;
    // Sleeps until the clock reads `utcSeconds` or something wakes it early
    // (a change of the clock, a resume); false once SIGTERM has come.
    virtual bool SleepUntil(double utcSeconds) = 0;
};

// The system's real-time clock; SIGTERM is caught from its making on, so one
// that comes while the event is still being found ends the wait as well.
std::unique_ptr<WaitClock> MakeRealWaitClock();

// Sleeps until the clock has reached `utcSeconds`, reading it again after
// every wake and at least once a minute; false when SIGTERM ended the wait.
bool WaitUntil(WaitClock& clock, double utcSeconds);

}  // namespace azelo::console
