/* A .COM is one segment: DOS puts its PSP at offset 0, loads the file at
   100h and starts it there, with the stack at the top of the segment. */
ENTRY(inicio)

psp = 0;

SECTIONS
{
	. = 0x100;
	.text : { *(.inicio) *(.text .text.*) }
	.rodata : { *(.rodata .rodata.*) }
	.data : { *(.data .data.*) }
	/* DOS does not clear this: the start-up does. */
	.bss : { bss_inicio = .; *(.bss .bss.* COMMON) bss_fim = .; }
	/DISCARD/ : { *(.comment) *(.note.*) *(.eh_frame) }
}

/* Nothing runs static constructors here. */
ASSERT(SIZEOF(.init_array) == 0, "sufixada.com cannot run static constructors")
