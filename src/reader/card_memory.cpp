#include "reader/card_memory.h"

#include <iterator>

namespace vantari {

CardMemory::Verdict CardMemory::read(const std::string& reader, const Uid& uid,
                                     Clock::time_point now) {
    LastCard& last = lastByReader_[reader];
    if (last.uid == uid && !last.left) return Verdict::stillOnReader;
    last = {uid, false};
    const auto left = leftAt_.find(uid);
    if (left != leftAt_.end() && now - left->second < pause_) return Verdict::sameCardPaused;
    return Verdict::presented;
}

void CardMemory::sawEmpty(const std::string& reader, Clock::time_point now) {
    const auto last = lastByReader_.find(reader);
    if (last == lastByReader_.end() || last->second.left) return;
    last->second.left = true;
    // Only cards within the pause are kept: the map stays as small as one queue of taps.
    for (auto it = leftAt_.begin(); it != leftAt_.end();)
        it = now - it->second >= pause_ ? leftAt_.erase(it) : std::next(it);
    if (pause_.count() > 0) leftAt_[last->second.uid] = now;
}

}  // namespace vantari
