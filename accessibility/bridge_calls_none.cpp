/*
 * Does nothing, so callers need no platform condition of their own.
 */
#include "bridge_calls.h"

namespace mordwick {

void checkBridgeCalls() {}

}
