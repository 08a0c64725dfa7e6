#pragma once
// A list of callbacks, each tied to an owner; emitting skips and prunes the callbacks of owners that are gone, and
// tolerates callbacks that connect, disconnect or destroy the signal's own holder while it runs.

#include "platform/motion/Owner.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform
{

template <typename... Args> class Signal
{
public:
    using Fn = std::function<void(Args...)>;

    Signal() : m_alive(std::make_shared<char>(0)) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    int Connect(const Owner& owner, Fn fn)
    {
        m_slots.push_back({++m_nextId, owner.LifeToken(), owner.OwnerId(), std::move(fn)});
        return m_nextId;
    }

    void Disconnect(int id) { std::erase_if(m_slots, [id](const Slot& s) { return s.id == id; }); }
    void DisconnectOwner(const Owner& owner)
    {
        std::erase_if(m_slots, [&](const Slot& s) { return s.ownerId == owner.OwnerId(); });
    }
    void DisconnectAll() { m_slots.clear(); }
    bool IsEmpty() const { return m_slots.empty(); }

    void Emit(Args... args)
    {
        const std::weak_ptr<char> alive = m_alive;
        const auto snapshot = m_slots;
        for (const auto& slot : snapshot)
        {
            if (alive.expired())
                return;
            if (!IsConnected(slot.id))
                continue;
            const auto token = slot.owner.lock();
            if (!token)
            {
                Disconnect(slot.id);
                continue;
            }
            slot.fn(args...);
        }
    }

private:
    struct Slot
    {
        int id;
        std::weak_ptr<const void> owner;
        const void* ownerId;
        Fn fn;
    };

    bool IsConnected(int id) const
    {
        for (const auto& s : m_slots)
            if (s.id == id)
                return true;
        return false;
    }

    std::vector<Slot> m_slots;
    int m_nextId = 0;
    std::shared_ptr<char> m_alive;
};

} // namespace platform
