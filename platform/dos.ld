/* An MS-DOS .EXE in one 64 KiB segment: a 32-byte MZ header without
   relocations, then the image, linked to run at offset 100h of the segment
   of its PSP, the layout of a .COM program. The header's CS and SS are
   FFF0h: DOS adds the segment it loads the image at, 10h above the PSP, so
   both come to the PSP's segment. The header also asks DOS for the rest of
   the segment (the zero-initialised data and the stack); DOS refuses to
   start the program when that much memory is not free. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)

SEGMENT_END = 0x10000;
STACK_MIN = 0x2000;  /* room the stack must have at least (cmake/dos_size.cmake checks it): the deepest call chain takes about 5 KiB */

SECTIONS {
  .header 0 : AT(0) {
    SHORT(0x5A4D)                                /* "MZ" */
    SHORT(__file_size % 512)                     /* bytes in the last 512-byte page */
    SHORT((__file_size + 511) / 512)             /* pages in the file */
    SHORT(0)                                     /* relocations */
    SHORT(2)                                     /* header paragraphs */
    SHORT((SEGMENT_END - __image_end + 15) / 16) /* paragraphs needed after the image */
    SHORT((SEGMENT_END - __image_end + 15) / 16) /* and no more */
    SHORT(0xFFF0)                                /* SS */
    SHORT(__stack_top)                           /* SP */
    SHORT(0)                                     /* checksum, not checked */
    SHORT(0x100)                                 /* IP */
    SHORT(0xFFF0)                                /* CS */
    SHORT(0x1C)                                  /* relocation table, empty */
    SHORT(0)                                     /* overlay */
    LONG(0)
  }
  .text 0x100 : AT(0x20) {
    __code_start = .;
    KEEP(*(.start))
    *(.text .text.*)
    __code_end = .;
  }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  __image_end = .;
  __file_size = 0x20 + __image_end - 0x100;
  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.* COMMON)
    . = ALIGN(2);
    __bss_end = .;
  }
  __stack_top = SEGMENT_END - 4;
  .init_array (NOLOAD) : { *(.init_array*) *(.ctors*) }
  /* The linker makes these for position-independent code, which the
     program has none of. Placed here: left to the linker, they follow
     .rodata when there is no .data, and .bss would start before them. */
  .got (NOLOAD) : { *(.got .got.plt .igot.plt) }
  .rel.dyn (NOLOAD) : { *(.rel.*) }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) }
}
ASSERT(SIZEOF(.got) == 0 && SIZEOF(.rel.dyn) == 0, "the program may have no position-independent code")
ASSERT(SIZEOF(.init_array) == 0, "static constructors would not run: the program may have none")
