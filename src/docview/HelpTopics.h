#pragma once

#include <QString>

#include <cstdint>

// The text of a help context's pop-up topic in the help book: the block whose id is "hid"
// and the context number, as HTML. Empty when the book has no such topic.
QString HelpTopicText(uint32_t context);
// The same, from the HTML of a help page.
QString HelpTopicFromPage(const QString& page, uint32_t context);
