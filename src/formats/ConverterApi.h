/* The four entry points a text converter library exports, and the two callbacks the program
 * hands it. Plain C, so a converter may be written in anything that exports C symbols.
 *
 * Blocks are fixed memory owned by the program, valid for the length of the call; they stand
 * in for movable memory handles, which this system has no use for. Paths are the file
 * system's bytes, NUL-terminated. */
#ifndef ORVANE_CONVERTER_API_H
#define ORVANE_CONVERTER_API_H

#ifdef __cplusplus
extern "C" {
#endif

/* Size of the transfer block through which the rich text passes, in either direction. */
#define CONVERTER_TRANSFER_SIZE 4096
/* Size of the block IsFormatCorrect32 may write the format's class name into. */
#define CONVERTER_CLASS_NAME_SIZE 256

/* Import: the converter has placed `cbRtf` bytes of rich text at the start of the transfer
 * block. Returns 0 to go on, a negative value when the converter is to stop. */
typedef long (*ConverterWriteOut)(long cbRtf, int percentComplete);
/* Export: asks for the next rich text. Returns the number of bytes placed at the start of the
 * transfer block, 0 at the end, a negative value on failure. */
typedef long (*ConverterReadIn)(int flags, int percentComplete);

/* 0 when the converter can work on this system; anything else and the program leaves it out. */
typedef int (*InitConverter32Proc)(void* mainWindow, const char* appName);
/* 1 when the file is in the converter's format. */
typedef int (*IsFormatCorrect32Proc)(const char* path, char* className);
/* 0 on success; any other value is an error. `storage` is always null. */
typedef int (*ForeignToRtf32Proc)(const char* path, void* storage, char* transfer,
                                  const char* className, const char* subset,
                                  ConverterWriteOut writeOut);
typedef int (*RtfToForeign32Proc)(const char* path, void* storage, const char* transfer,
                                  const char* className, ConverterReadIn readIn);

#define CONVERTER_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
}
#endif

#endif
