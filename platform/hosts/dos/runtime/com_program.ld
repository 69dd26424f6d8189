/* A .COM program: one image loaded at offset 100h of its segment, whose
   addresses are the same offsets in real mode and in the flat protected-mode
   segments. The stub and everything real mode touches stay in the low 64 KB. */
ENTRY(start)

SECTIONS
{
  . = 0x100;
  .stub16 : { KEEP(*(.stub16)) }
  .text : { *(.text .text.*) }
  .rodata : { *(.rodata .rodata.*) }
  .data : {
    *(.stub16data)
    *(.data .data.*)
    . = ALIGN(4);
    __init_array_start = .;
    KEEP(*(SORT(.init_array.*) .init_array))
    __init_array_end = .;
    . = ALIGN(4);
  }
  __file_end = .;
  .bss (NOLOAD) : {
    *(.lowbss)
    __low_end = .;
    *(.bss .bss.* COMMON)
    . = ALIGN(16);
  }
  __bss_end = .;
  __paragraphs_needed = __bss_end / 16;
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.ARM.*) }
}

ASSERT(__low_end <= 0x10000, "what real mode reaches must lie in the first 64 KB")
