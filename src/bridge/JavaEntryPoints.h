// The native entry points the app's Java activity calls, with the Java arguments as they cross.
#pragma once

#include <cstddef>
#include <cstdint>

// Each creates the bridge when it does not exist yet and must be called on the main thread.
// A Java String arrives as a UTF-8 text, nullptr standing for a null String; a Java int as
// int32_t; a Java byte[] as its elements and their count. The JNI layer converts and releases
// the Java objects around these calls.

// The application's name and version as the store knows them.
void Java_com_zentaro_tavn_AppActivity_doneAppName(const char* name);
void Java_com_zentaro_tavn_AppActivity_doneAppVersion(const char* version);
// The store's country; read and let go.
void Java_com_zentaro_tavn_AppActivity_doneGooPlayNation(const char* nation);
void Java_com_zentaro_tavn_AppActivity_doneCountryCode(int32_t code);
// The device language as a puzzle language id (0 "de" … 9 "zh_tw").
void Java_com_zentaro_tavn_AppActivity_doneLangageCode(int32_t code);
// The cloud save (nullptr when there is none).
void Java_com_zentaro_tavn_AppActivity_doneGooPlaySavedgameLoad(const char* save);
// The store's prices, each followed by '|'.
void Java_com_zentaro_tavn_AppActivity_doneInappList(const char* prices);
// One byte-coded message: the code letter, then its payload.
void Java_com_zentaro_tavn_AppActivity_doneGooPlayMessage(const int8_t* bytes, size_t length);
// A custom advertisement event: kind 0 an impression, kind 1 a click, others nothing.
void Java_com_zentaro_tavn_AppActivity_doneFirebaseCustomEvent(int32_t kind, int32_t value,
                                                               const char* text);
// A paid advertisement impression with its five texts.
void Java_com_zentaro_tavn_AppActivity_doneFirebaseCustomEvent2(const char* a, const char* b,
                                                                const char* c, const char* d,
                                                                const char* e);
