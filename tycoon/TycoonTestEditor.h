#pragma once
// Fills the harness's station level overrides from the tool digits of the stage chosen in it.
#ifdef QUILLBIT_DEV_TOOLS

class TycoonTestEditor {
 public:
  // 1-based stage and sub-stage. Nothing happens when they are the ones applied last, or when the
  // stage does not exist; otherwise the harness gets one override per station of the stage's chapter.
  void CheckValue(int stage, int sub_stage);

  bool Playing = false;
  int CurStage = 0;
  int CurSubStage = 0;
};
#endif
