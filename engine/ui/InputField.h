#pragma once
// A one-line text field. A tap on it starts editing: the SDL backend then feeds typed text,
// Backspace and Return to the focused field; tests call SetText and DeactivateInputField.
// Editing ends on Return, on a tap elsewhere or by DeactivateInputField, and runs onEndEdit.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Behaviour<InputField> {
public:
    int characterLimit = 0;  // characters (UTF-8 code points); 0: no limit
    bool interactable = true;
    Ref<Text> textComponent;      // shows the text (with a caret while editing)
    Ref<GameObject> placeholder;  // shown while the text is empty and the field is not edited
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string text);  // cut to characterLimit; onValueChanged when it changed
    void AppendText(std::string_view typed);
    void DeleteLastCharacter();

    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();  // when focused: ends editing and runs onEndEdit

    void Update() override;  // mirrors the text into textComponent and shows the placeholder
    void OnDestroy() override;

private:
    std::string text_;
};

}  // namespace engine
