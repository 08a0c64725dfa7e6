#pragma once
// One result that several threads may be the one to make: whoever claims it first makes it, a thread that finds it
// claimed waits for it, and work that is no longer wanted is claimed so that nobody makes it.

#include <atomic>
#include <future>

namespace platform
{

template <typename T> class FirstClaim
{
public:
    bool Claim() { return !m_claimed.exchange(true); }
    // On a thread that works ahead: makes the result unless somebody claimed it first.
    template <typename Make> void MakeIfFirst(Make make)
    {
        if (Claim())
            m_promise.set_value(make());
    }
    // On the thread that needs it: the result made here when nobody has begun it, else the one being made.
    template <typename Make> T Get(Make make) { return Claim() ? make() : m_result.get(); }

private:
    std::atomic<bool> m_claimed = false;
    std::promise<T> m_promise;
    std::shared_future<T> m_result = m_promise.get_future().share();
};

} // namespace platform
