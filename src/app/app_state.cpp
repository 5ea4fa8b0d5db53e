/*
 * Reads the reader's last reported state to tell whether the card service is unusable, and which
 * title the first menu row shows then.
 */
#include "app/app_state.h"

namespace vantari {

bool AppState::cardServiceDown() const {
    switch (reader.state) {
        case ReaderState::serviceNotRunning:
        case ReaderState::serviceRefused:
        case ReaderState::serviceError:
            return true;
        case ReaderState::readers:
        case ReaderState::readerError:
        case ReaderState::cardNotAnswering:
            break;
    }
    return false;
}

// Any state but refused or error, serviceNotRunning included, gets kServiceDown.
const SourceText& AppState::serviceDownTitle() const {
    if (reader.state == ReaderState::serviceRefused) return texts::kServiceRefused;
    if (reader.state == ReaderState::serviceError) return texts::kServiceFailed;
    return texts::kServiceDown;
}

}  // namespace vantari
