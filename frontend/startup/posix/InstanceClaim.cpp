#include "InstanceClaim.h"

#include "InstanceLock.h"
#include "SingleInstance.h"

#include <thread>

namespace {

constexpr std::chrono::milliseconds kRetryInterval{50};

}  // namespace

bool ClaimInstance(InstanceLock& lock, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        switch (lock.TryTake()) {
        case InstanceLock::Result::Taken:
            return true;
        case InstanceLock::Result::Unavailable:
            return !SingleInstance::SignalRunningInstance();
        case InstanceLock::Result::HeldElsewhere:
            break;
        }
        // The holder serves its endpoint once its dialog is up; until then
        // nobody answers, and asking again a little later is all there is.
        if (SingleInstance::SignalRunningInstance() || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kRetryInterval);
    }
}
