// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
}

namespace wayquill {

// The settings file's XML document. Values are attributes of an element reached from the root
// element through a path of child element names; everything else (other elements, attributes and
// their order, comments, the root's own name) is kept as it was read.
class SettingsDocument {
  public:
    using ElementPath = std::span<const std::string_view>;

    // A new document: the XML declaration and the root element "CONFIG".
    SettingsDocument();
    // Reads `text`; throws SettingsFileError naming `fileName`, the line and the position when it
    // is not well-formed XML.
    static SettingsDocument parse(std::string_view text, std::string_view fileName);

    SettingsDocument(SettingsDocument&&) noexcept;
    SettingsDocument& operator=(SettingsDocument&&) noexcept;
    ~SettingsDocument();

    // The attribute's text; nothing when the attribute or an element on the path is missing. The
    // first child of each name is followed, names compared exactly.
    std::optional<std::string> value(ElementPath path, std::string_view name) const;
    // Stores the text, creating missing elements and the attribute. True when the attribute was
    // added or its text changed.
    bool setValue(ElementPath path, std::string_view name, std::string_view text);

    // The whole document as UTF-8 text, elements indented by two blanks, one per line.
    std::string text() const;

  private:
    explicit SettingsDocument(std::unique_ptr<pugi::xml_document> document);
    std::unique_ptr<pugi::xml_document> document_;
};

}  // namespace wayquill
