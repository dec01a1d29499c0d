#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace rule_service {

// A refusal that the client can show. The text is UTF-8.
struct ServiceFault {
    int code;
    std::string text;
};

constexpr int kFaultBadRequest = 1000;
constexpr int kFaultNoMatch = 1005;

std::string FaultEnvelope(const ServiceFault& fault);

// One call: the request as parsed, and the reply as it is built.
class CSoapCall {
public:
    explicit CSoapCall(const std::string& request);

    // Empty when the request is no envelope with an operation in its body.
    const std::string& GetOperation() const { return m_operation; }
    pugi::xml_node Request() const { return m_request; }
    pugi::xml_node Response() const { return m_response; }
    std::string ReplyEnvelope() const;

private:
    pugi::xml_document m_requestDocument;
    pugi::xml_document m_replyDocument;
    pugi::xml_node m_request;
    pugi::xml_node m_response;
    std::string m_operation;
};

// Texts are UTF-8 here. On the wire each of their bytes is one XML character.
std::string TextOf(pugi::xml_node element);
inline std::string GetText(pugi::xml_node parent, const char* name) {
    return TextOf(parent.child(name));
}
void AddText(pugi::xml_node parent, const char* name, std::string_view text);

// An absent number is -1, which also means "any".
int GetInt(pugi::xml_node parent, const char* name);
void AddInt(pugi::xml_node parent, const char* name, int value);
void AddBool(pugi::xml_node parent, const char* name, bool value);

// The sources' plain literals are in code page 936.
inline std::string Utf8(std::u8string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace rule_service
