/*
 * Edits UTF-8 text by whole code points. Typing, deleting and direct setting all pass through
 * SetText, which cuts, compares and then reports a change. The focus lives in the EventSystem, so
 * one field at most is being edited.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first `limit` code points of `text`.
std::string CutToCharacters(std::string text, int limit) {
    if (limit <= 0) {
        return text;
    }
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // With limit 2, "aéb" is cut at byte 3, where the third character starts, so both bytes of
        // é stay.
        if (!IsContinuationByte(text[i]) && count++ == limit) {
            text.resize(i);
            break;
        }
    }
    return text;
}

}  // namespace

void InputField::SetText(std::string text) {
    text = CutToCharacters(std::move(text), characterLimit);
    // Compared after the cut, so typing into a full field reports nothing.
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    onValueChanged.Invoke(text_);
}

void InputField::AppendText(std::string_view typed) {
    SetText(text_ + std::string(typed));
}

void InputField::DeleteLastCharacter() {
    std::string text = text_;
    while (!text.empty() && IsContinuationByte(text.back())) {
        text.pop_back();
    }
    if (!text.empty()) {
        text.pop_back();
    }
    SetText(std::move(text));
}

bool InputField::isFocused() const {
    return EventSystem::current().focusedInputField() == this;
}

void InputField::ActivateInputField() {
    EventSystem::current().Focus(this);
}

void InputField::DeactivateInputField() {
    if (!isFocused()) {
        return;
    }
    // Focus goes first, so a handler that calls this method again returns at once.
    EventSystem::current().Focus(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::Update() {
    const bool editing = isFocused();
    if (Text* shown = textComponent.get()) {
        shown->text = editing ? text_ + "|" : text_;
    }
    if (GameObject* hint = placeholder.get()) {
        hint->SetActive(text_.empty() && !editing);
    }
}

void InputField::OnDestroy() {
    if (isFocused()) {
        EventSystem::current().Focus(nullptr);
    }
}

}  // namespace engine
