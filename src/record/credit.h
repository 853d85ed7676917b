// The credit line printed at the foot of every sheet and document.
#pragma once

namespace velorin {

// Its inner double quotes are part of the text; a middle dot with a space on
// each side separates the sentence from the maker's address.
inline constexpr const char* kCreditLine =
    "התפזורת נוצרה בחינם בתוכנה של \"Kelmora\" \u00B7 https://kelmora.example/velorin";

}  // namespace velorin
