// Which cards count as presented: the reader thread's memory of the card last read on each
// reader, and of when each card left its reader. A record of the card service can be made anew
// (the service restarted, a reader dropped off USB and came back) while a badge lies on the
// reader; that badge is then found again, and must not be typed again. Worker thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vantari {

class CardMemory {
public:
    using Clock = std::chrono::steady_clock;
    using Uid = std::vector<std::uint8_t>;

    enum class Verdict {
        presented,       // someone presented it: type it
        stillOnReader,   // the card read last on this reader, never seen to leave
        sameCardPaused,  // the same card again within the pause after it left
    };

    // A card that left its reader less than `pause` ago is not taken again (0: always taken).
    void setPause(std::chrono::milliseconds pause) { pause_ = pause; }

    // A card with `uid` read on the reader with stable name `reader` at `now`.
    Verdict read(const std::string& reader, const Uid& uid, Clock::time_point now);

    // The reader was seen empty at `now`: the card read there last has left.
    void sawEmpty(const std::string& reader, Clock::time_point now);

private:
    struct LastCard {
        Uid uid;
        bool left = false;
    };
    std::map<std::string, LastCard> lastByReader_;
    std::map<Uid, Clock::time_point> leftAt_;  // cards that left within the pause
    std::chrono::milliseconds pause_{0};
};

}  // namespace vantari
