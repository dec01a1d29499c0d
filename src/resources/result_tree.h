#pragma once

// The toggles of the trust columns.
#define IDP_TRUSTED 15225
#define IDP_NOT_TRUSTED 15226
