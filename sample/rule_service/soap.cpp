#include "rule_service/soap.h"

#include <sstream>

namespace rule_service {
namespace {

std::string_view LocalName(pugi::xml_node element) {
    const std::string_view name = element.name();
    return name.substr(name.find(':') + 1);
}

pugi::xml_node ChildByLocalName(pugi::xml_node parent, std::string_view name) {
    return parent.find_child([&](pugi::xml_node child) { return LocalName(child) == name; });
}

const char* NamespaceOf(pugi::xml_node element) {
    const std::string_view name = element.name();
    const size_t colon = name.find(':');
    const std::string declaration = colon == name.npos ? "xmlns" : "xmlns:" + std::string(name.substr(0, colon));
    while (element && !element.attribute(declaration.c_str()))
        element = element.parent();
    return element.attribute(declaration.c_str()).value();
}

pugi::xml_node AddBody(pugi::xml_document& document) {
    pugi::xml_node envelope = document.append_child("soap:Envelope");
    envelope.append_attribute("xmlns:soap") = "http://schemas.xmlsoap.org/soap/envelope/";
    return envelope.append_child("soap:Body");
}

std::string ToString(const pugi::xml_document& document) {
    std::ostringstream text;
    document.save(text, "", pugi::format_raw);
    return std::move(text).str();
}

}  // namespace

std::string FaultEnvelope(const ServiceFault& fault) {
    pugi::xml_document document;
    const pugi::xml_node element = AddBody(document).append_child("soap:Fault");
    AddText(element, "faultcode", "soap:Server");
    AddText(element, "faultstring", "QVInfoTip::" + std::to_string(fault.code) + "&&Common?&&ClientMsg&&" + fault.text);
    return ToString(document);
}

CSoapCall::CSoapCall(const std::string& request) {
    if (!m_requestDocument.load_buffer(request.data(), request.size(),
                                       pugi::parse_default | pugi::parse_ws_pcdata_single))
        return;
    m_request = ChildByLocalName(ChildByLocalName(m_requestDocument, "Envelope"), "Body").first_child();
    m_operation = LocalName(m_request);
    m_response = AddBody(m_replyDocument).append_child(("ns2:" + m_operation + "Response").c_str());
    m_response.append_attribute("xmlns:ns2") = NamespaceOf(m_request);
}

std::string CSoapCall::ReplyEnvelope() const {
    return ToString(m_replyDocument);
}

std::string TextOf(pugi::xml_node element) {
    std::string bytes;
    for (const wchar_t character : pugi::as_wide(element.child_value()))
        bytes += static_cast<char>(character);
    return bytes;
}

void AddText(pugi::xml_node parent, const char* name, std::string_view text) {
    std::wstring characters;
    for (const unsigned char byte : text)
        characters += byte;
    parent.append_child(name).text() = pugi::as_utf8(characters).c_str();
}

int GetInt(pugi::xml_node parent, const char* name) {
    return parent.child(name).text().as_int(-1);
}

void AddInt(pugi::xml_node parent, const char* name, int value) {
    parent.append_child(name).text() = value;
}

void AddBool(pugi::xml_node parent, const char* name, bool value) {
    parent.append_child(name).text() = value;
}

}  // namespace rule_service
