// The serializers of the two types that service.gsoap declares extern. The generated code calls them by these names.

#include <algorithm>
#include <string_view>

#include "records/template_records.h"
#include "soapH.h"

// The template category. A generated enumeration would refuse a whole reply over one number that it does not know.

namespace {

constexpr soap_code_map kCategoryNames[] = {{kBuiltInTemplate, "VAREK_TEMPLATE"}, {kUserTemplate, "USER_TEMPLATE"}, {}};

}  // namespace

void soap_default_ns1__zkTemplCategory(soap*, int* value) {
    *value = kBuiltInTemplate;
}

const char* soap_ns1__zkTemplCategory2s(soap* context, int value) {
    const char* const name = soap_code_str(kCategoryNames, value);
    return name ? name : soap_int2s(context, value);
}

int soap_s2ns1__zkTemplCategory(soap* context, const char* text, int* value) {
    if (const soap_code_map* const named = soap_code(kCategoryNames, text)) {
        *value = static_cast<int>(named->code);
        return SOAP_OK;
    }
    if (soap_s2int(context, text, value) ||
        ((context->mode & SOAP_XML_STRICT) && !soap_code_str(kCategoryNames, *value)))
        return context->error = SOAP_TYPE;
    return SOAP_OK;
}

int soap_out_ns1__zkTemplCategory(soap* context, const char* tag, int id, const int* value, const char* type) {
    if (soap_element_begin_out(context, tag, soap_embedded_id(context, id, value, SOAP_TYPE_ns1__zkTemplCategory),
                               type) ||
        soap_send(context, soap_ns1__zkTemplCategory2s(context, *value)))
        return context->error;
    return soap_element_end_out(context, tag);
}

int* soap_in_ns1__zkTemplCategory(soap* context, const char* tag, int* value, const char*) {
    if (soap_element_begin_in(context, tag, 0, nullptr))
        return nullptr;
    value = static_cast<int*>(soap_id_enter(context, context->id, value, SOAP_TYPE_ns1__zkTemplCategory, sizeof(int),
                                            nullptr, nullptr, nullptr, nullptr));
    if (!value || soap_s2ns1__zkTemplCategory(context, soap_value(context), value) ||
        (context->body && soap_element_end_in(context, tag)))
        return nullptr;
    return value;
}

// The texts of the header. The service expects fixed ids on them, and nil for a tag or session that is not set.

void soap_default_HeaderText(soap*, char** text) {
    *text = nullptr;
}

void soap_serialize_HeaderText(soap*, char* const*) {}

int soap_out_HeaderText(soap* context, const char* tag, int, char* const* text, const char*) {
    struct Field {
        std::string_view tag;
        int id;
        bool alwaysWritten;
    };
    static constexpr Field kFields[] = {{"QVTag", 2, true}, {"QVSessionId", 3, true}, {"QVCustomTag", 4, false}};
    const Field* const field = std::ranges::find(kFields, std::string_view(tag), &Field::tag);
    if (field == std::end(kFields) || (!*text && !field->alwaysWritten))
        return SOAP_OK;

    if (soap_element(context, tag, field->id, nullptr))
        return context->error;
    if (!*text)
        return soap_attribute(context, "xsi:nil", "true") ? context->error : soap_element_start_end_out(context, tag);
    if (soap_element_start_end_out(context, nullptr) || soap_string_out(context, *text, 0))
        return context->error;
    return soap_element_end_out(context, tag);
}

// Nothing of a reply's header is kept: an element that no reader takes is skipped.
char** soap_in_HeaderText(soap* context, const char*, char**, const char*) {
    if (soap_peek_element(context) == SOAP_OK)
        context->error = SOAP_TAG_MISMATCH;
    return nullptr;
}
