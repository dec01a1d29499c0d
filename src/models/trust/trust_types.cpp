/*
 * Builds the shared lock on first use, once even when threads race.
 */
#include "models/trust/trust_types.h"

CSLock* GetTrustLock() {
    static CSLock lock;
    return &lock;
}
