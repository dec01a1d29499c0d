#pragma once

#include "support/installation.h"

// One sample service for the whole stress program, quiet, which the network library is pointed at again for every
// run that calls this.
ConnectedService& RoundService();
