#include "end_request_hold.h"

namespace mordwick {

// Nothing to hold: a GUI program's end-of-session messages are not handled during a save anyway,
// since the save runs on the UI thread without pumping messages.
EndRequestHold::EndRequestHold() = default;
EndRequestHold::~EndRequestHold() = default;

}
