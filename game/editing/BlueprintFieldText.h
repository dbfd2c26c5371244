#pragma once
#include <string>
#include <string_view>

namespace game {

// A blueprint's text as the blueprint panel's field shows it: in lines
// that stay inside the field however long the text is. Up to two lines of
// 44 letters fit it at full size on the smallest phone; a longer text is
// broken into more and longer lines, which the field's label draws smaller
// to fit its width, so few enough that their height fits as well. Reading
// skips white space, so the lines read back as the same text.
std::string BlueprintFieldText(std::string_view text);

}  // namespace game
