#pragma once

#include "record_fields.h"

#include <string_view>

namespace mordwick {

// The field of that short name ("move_number"), or null: the tests name fields as tables do.
inline const RecordField* fieldNamed(std::string_view name)
{
    for (const RecordField& field : recordFields())
        if (field.name == name)
            return &field;
    return nullptr;
}

}
