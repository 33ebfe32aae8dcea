/*
 * Takes a display as available if one of three environment variables is set and not empty; it
 * tries no connection.
 */
#include "display.h"

#include <cstdlib>

namespace mordwick {

bool displayAvailable()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

}
