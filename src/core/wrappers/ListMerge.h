#pragma once
// The merge rule of the list holders: a new entry takes the place of the first listed entry with the same
// identifier, or goes to the end when there is none.

#include <algorithm>
#include <memory>
#include <vector>

// Returns the entry that was replaced, or none when the new one was appended.
template <typename Entry, typename KeyOf>
std::shared_ptr<Entry> ReplaceOrAppend(std::vector<std::shared_ptr<Entry>>& list, std::shared_ptr<Entry> entry,
                                       KeyOf keyOf)
{
    const auto same =
        std::find_if(list.begin(), list.end(),
                     [&](const std::shared_ptr<Entry>& listed) { return keyOf(*listed) == keyOf(*entry); });
    if (same == list.end())
    {
        list.push_back(std::move(entry));
        return nullptr;
    }
    std::shared_ptr<Entry> replaced = std::move(*same);
    *same = std::move(entry);
    return replaced;
}

// The first listed entry whose identifier is the given one, or none.
template <typename Entry, typename KeyOf, typename Key>
std::shared_ptr<Entry> FindByKey(const std::vector<std::shared_ptr<Entry>>& list, const Key& key, KeyOf keyOf)
{
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const std::shared_ptr<Entry>& listed) { return keyOf(*listed) == key; });
    return found == list.end() ? nullptr : *found;
}
