#pragma once

#include <functional>
#include <string>

#include "rule_service/rule_library.h"
#include "rule_service/soap.h"

namespace rule_service {

// Pictures are fetched from the base address, this path and their name.
inline constexpr char kPicturePath[] = "pictures/";

// What an operation works with.
struct Context {
    RuleLibrary& library;
    std::string baseAddress;
    std::function<std::string(const std::string& token)> sign;
};

// Fills the call's response. Throws ServiceFault, also for an operation that is not served under that path.
void Perform(Context& context, const std::string& path, const CSoapCall& call);

}  // namespace rule_service
