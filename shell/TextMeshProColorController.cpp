/*
 * Finds the text once in Start, then overwrites its colour on every fixed step.
 */
#include "shell/TextMeshProColorController.h"

#include "engine/GameObject.h"
#include "engine/text/TextMesh.h"

void TextMeshProColorController::Start() { myText = GetComponent<engine::TextMesh>(); }

void TextMeshProColorController::FixedUpdate() {
  if (myText) myText->SetColor(color);
}
