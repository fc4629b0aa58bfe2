// Why a write failed, in the tool's own Portuguese, on every platform.
#pragma once

// The reason for the errno value e that a user can meet when writing, or
// nullptr for any other, which the system's own text then names.
const char *motivo(int e);
