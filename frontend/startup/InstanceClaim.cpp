#include "startup/InstanceClaim.h"

bool ClaimInstance(const InstanceClaimSteps& steps, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::chrono::milliseconds wait{0};
    for (;;) {
        switch (steps.tryLock(wait)) {
        case InstanceLockResult::Taken:
            return true;
        case InstanceLockResult::Unavailable:
            return !steps.askHolder();
        case InstanceLockResult::HeldElsewhere:
            break;
        }
        // The holder may not answer yet; asking again a little later is all
        // there is to do, up to the deadline.
        if (steps.askHolder() || std::chrono::steady_clock::now() >= deadline)
            return false;
        wait = kHandOverRetry;
    }
}
