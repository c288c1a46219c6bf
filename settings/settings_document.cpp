// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_document.h"

#include <pugixml.hpp>

#include "settings/settings_file_error.h"

namespace wayquill {
namespace {

// Everything the file holds is read so that a save writes it back; a whitespace-only text that is
// an element's whole content stays, other whitespace between elements is layout. The fragment mode
// only lets the structure check below see text outside the root, which pugixml would drop.
constexpr unsigned kParseOptions =
    pugi::parse_full | pugi::parse_ws_pcdata_single | pugi::parse_fragment;

class StringWriter final : public pugi::xml_writer {
  public:
    void write(const void* data, std::size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
    std::string text;
};

// "In \"NAME\" (line L, pos P): PROBLEM", counting lines from 1 and characters (not bytes) from 1.
SettingsFileError notWellFormed(std::string_view text, std::string_view fileName,
                                std::ptrdiff_t offset, std::string_view problem) {
    const std::string_view before =
        text.substr(0, std::min<std::size_t>(offset < 0 ? 0 : offset, text.size()));
    std::size_t line = 1;
    std::size_t position = 1;
    for (const char c : before) {
        if (c == '\n') {
            ++line;
            position = 1;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++position;
        }
    }
    return SettingsFileError(
        SettingsNotWellFormed{std::string(fileName), line, position, std::string(problem)});
}

}  // namespace

SettingsDocument::SettingsDocument() : document_(std::make_unique<pugi::xml_document>()) {
    pugi::xml_node declaration = document_->append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    document_->append_child("CONFIG");
}

SettingsDocument::SettingsDocument(std::unique_ptr<pugi::xml_document> document)
    : document_(std::move(document)) {}

SettingsDocument::SettingsDocument(SettingsDocument&&) noexcept = default;
SettingsDocument& SettingsDocument::operator=(SettingsDocument&&) noexcept = default;
SettingsDocument::~SettingsDocument() = default;

SettingsDocument SettingsDocument::parse(std::string_view text, std::string_view fileName) {
    auto document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result =
        document->load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    if (!result) throw notWellFormed(text, fileName, result.offset, result.description());

    // pugixml is lenient where XML is not: exactly one root element and no text beside it.
    pugi::xml_node root;
    for (const pugi::xml_node node : document->children()) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            throw notWellFormed(text, fileName, node.offset_debug(),
                                "Text outside the root element");
        }
        if (node.type() == pugi::node_element) {
            // An element's offset is that of its name, one past the "<".
            if (root)
                throw notWellFormed(text, fileName, node.offset_debug() - 1,
                                    "More than one root element");
            root = node;
        }
    }
    if (!root) {
        throw notWellFormed(text, fileName, static_cast<std::ptrdiff_t>(text.size()),
                            "No root element found");
    }
    return SettingsDocument(std::move(document));
}

std::optional<std::string> SettingsDocument::value(ElementPath path, std::string_view name) const {
    pugi::xml_node element = document_->document_element();
    for (const std::string_view part : path) element = element.child(std::string(part).c_str());
    const pugi::xml_attribute attribute = element.attribute(std::string(name).c_str());
    if (!attribute) return std::nullopt;
    return std::string(attribute.value());
}

bool SettingsDocument::setValue(ElementPath path, std::string_view name, std::string_view text) {
    pugi::xml_node element = document_->document_element();
    for (const std::string_view part : path) {
        const std::string partName(part);
        pugi::xml_node child = element.child(partName.c_str());
        element = child ? child : element.append_child(partName.c_str());
    }
    const std::string attributeName(name);
    pugi::xml_attribute attribute = element.attribute(attributeName.c_str());
    if (attribute && std::string_view(attribute.value()) == text) return false;
    if (!attribute) attribute = element.append_attribute(attributeName.c_str());
    attribute.set_value(std::string(text).c_str());
    return true;
}

std::string SettingsDocument::text() const {
    StringWriter writer;
    // The declaration is a node of its own: a new document has one, a read one keeps its own or
    // none.
    document_->save(writer, "  ", pugi::format_indent | pugi::format_no_declaration,
                    pugi::encoding_utf8);
    return writer.text;
}

}  // namespace wayquill
