# Fails unless the shared library exports, with C linkage, JNI_OnLoad and every native method
# the app's Java side binds to by name.
#
#   cmake -DNM=<nm> -DLIBRARY=<liblexigrove.so> -P scripts/check_jni_exports.cmake
#
# The list is the contract with the Java classes of the app; java/ declares the same methods.
set(EXPECTED
  JNI_OnLoad
  Java_com_zentaro_tavn_AppActivity_doneAppName
  Java_com_zentaro_tavn_AppActivity_doneAppVersion
  Java_com_zentaro_tavn_AppActivity_doneGooPlayNation
  Java_com_zentaro_tavn_AppActivity_doneCountryCode
  Java_com_zentaro_tavn_AppActivity_doneLangageCode
  Java_com_zentaro_tavn_AppActivity_doneGooPlaySavedgameLoad
  Java_com_zentaro_tavn_AppActivity_doneInappList
  Java_com_zentaro_tavn_AppActivity_doneGooPlayMessage
  Java_com_zentaro_tavn_AppActivity_doneFirebaseCustomEvent
  Java_com_zentaro_tavn_AppActivity_doneFirebaseCustomEvent2
  Java_com_zentaro_util_MoreManager_NativeMoreSet
  Java_com_zentaro_util_MoreManager_NativeInstallPackage)

if(NOT NM OR NOT LIBRARY)
  message(FATAL_ERROR "check_jni_exports: pass -DNM=<nm> -DLIBRARY=<shared library>")
endif()
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "check_jni_exports: ${NM} failed on ${LIBRARY}")
endif()
# One exported function per line: "<address> T <name>".
string(REGEX MATCHALL "[0-9a-f]+ T [A-Za-z_][A-Za-z0-9_]*" functions "${symbols}")
set(names "")
foreach(entry ${functions})
  string(REGEX REPLACE "^[0-9a-f]+ T " "" name "${entry}")
  list(APPEND names "${name}")
endforeach()
set(missing "")
foreach(name ${EXPECTED})
  list(FIND names "${name}" at)
  if(at LESS 0)
    list(APPEND missing "${name}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "check_jni_exports: ${LIBRARY} does not export:\n  ${text}")
endif()
list(LENGTH EXPECTED count)
message(STATUS "check_jni_exports: all ${count} entry points exported")
