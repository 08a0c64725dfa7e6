#pragma once
// A lifetime token: whatever is registered on behalf of an owner (a listener, a callback) stops once the owner is gone.

#include <memory>

namespace platform
{

class Owner
{
public:
    Owner() : m_token(std::make_shared<char>(0)) {}
    // A copy is a different owner: it gets a token of its own.
    Owner(const Owner&) : Owner() {}
    Owner& operator=(const Owner&) { return *this; }
    virtual ~Owner() = default;

    std::weak_ptr<const void> LifeToken() const { return m_token; }
    const void* OwnerId() const { return m_token.get(); }

private:
    std::shared_ptr<char> m_token;
};

} // namespace platform
