#pragma once
// Names on the phone's side of the cross-promotion kit.
struct KRVMUtils {
  static constexpr const char* KRVMClass = "com.vantrelle.krvm.KRVMromo";
  static constexpr const char* KRVMListener = "com.vantrelle.krvm.IKRVMromoListener";
  static constexpr const char* PlayerClass = "com.quillbit.house.player.GameActivity";
};
