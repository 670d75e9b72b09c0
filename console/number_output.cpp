// writeNumber: a value on the screen through its number template. The literal prefix is written
// before the template is judged, so a faulty template still shows what stands before its field.
#include "console/console.h"
#include "numbers/templates.h"

namespace molvekan {

void Console::writeNumber(std::string_view numberTemplate, Single value, Where where) {
    const TemplateField field = scanTemplate(numberTemplate);
    // An empty template has an empty prefix; a template without a field is all prefix.
    putChars(field.prefix);
    if (field.fault != TemplateFault::None) raiseRunTimeError(RunTimeError::IllegalFunctionCall, where);
    putChars(formatField(field, value));
    putChars(field.suffix);
}

}  // namespace molvekan
