/* The single translation unit that holds the stb implementations. */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
/* The decoder's buffers are as large as the pictures: they take memory the way pictures do
   (runtime/display/PixelAllocator.cpp). */
#include <stddef.h>
void* pt_decoder_malloc(size_t bytes);
void* pt_decoder_realloc(void* memory, size_t bytes);
void pt_decoder_free(void* memory);
#define STBI_MALLOC(bytes) pt_decoder_malloc(bytes)
#define STBI_REALLOC(memory, bytes) pt_decoder_realloc(memory, bytes)
#define STBI_FREE(memory) pt_decoder_free(memory)
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
