; PWTEXT.COM, which ./play-dos runs in DOSBox after the game: the DOS screen
; with the credit line as a VGA monitor shows text mode 03h, at 4:3. DOSBox
; draws its 400 lines of text one for one, at 16:10, where the monitor
; stretches them over the height of a 4:3 screen, and sizes its window by
; the lines it draws: the window would shrink from the game's 640 x 480 to
; 640 x 400. So the screen, as it stands, gets the timing of 480 lines
; (mode 12h's) and a font 19 lines high, the ROM's 8 x 16 font stretched:
; the 25 rows fill 475 of the 480 lines, and the window keeps its size.
; Nothing on the screen moves; what is printed next goes where it would.
bits 16
cpu 386
org 0x100

CRTC_INDEX  equ 0x3D4
MISC_READ   equ 0x3CC
MISC_WRITE  equ 0x3C2
HEIGHT      equ 19

start:
        ; The ROM's 8 x 16 font, at ES:BP.
        mov     ax, 0x1130
        mov     bh, 6
        int     0x10
        push    ds
        push    es
        pop     ds
        mov     si, bp
        pop     es
        mov     di, font
        mov     cx, 256
.glyph:
        ; Line j of the tall glyph is line j * 16 / 19 of the ROM's.
%assign line 0
%rep HEIGHT
        mov     al, [si + (line * 16) / HEIGHT]
        stosb
%assign line line + 1
%endrep
        add     si, 16
        loop    .glyph
        push    es
        pop     ds
        ; Into the VGA's font memory, without the BIOS resetting the screen
        ; (function 11h, 00h: no recalculation).
        mov     ax, 0x1100
        mov     bx, HEIGHT << 8
        mov     cx, 256
        xor     dx, dx
        mov     bp, font
        int     0x10
        ; 480 lines: the sync polarities that say so, then the CRTC.
        mov     dx, MISC_READ
        in      al, dx
        or      al, 0xC0
        mov     dx, MISC_WRITE
        out     dx, al
        mov     dx, CRTC_INDEX
        mov     ax, 0x0C11              ; vertical retrace end, registers 0-7 unlocked
        out     dx, ax
        mov     si, crtc
        mov     cx, (crtc_end - crtc) / 2
.register:
        lodsw
        out     dx, ax
        loop    .register
        ; What the BIOS keeps of it: the character height and the cursor.
        push    0x40
        pop     es
        mov     word [es:0x85], HEIGHT
        mov     word [es:0x60], 0x1011
        mov     ax, 0x4C00
        int     0x21

; Index, value: mode 12h's vertical timing, with 19-line characters and the
; cursor on their lines 16-17.
crtc:
        db      0x06, 0x0B              ; vertical total 525
        db      0x07, 0x3E              ; its overflow bits
        db      0x09, 0x40 | (HEIGHT - 1) ; maximum scan line
        db      0x0A, 0x10              ; cursor start
        db      0x0B, 0x11              ; cursor end
        db      0x10, 0xEA              ; vertical retrace start
        db      0x12, 0xDF              ; vertical display end: 480 lines
        db      0x15, 0xE7              ; vertical blanking start
        db      0x16, 0x04              ; vertical blanking end
        db      0x11, 0x8C              ; vertical retrace end, locked again
crtc_end:

font:
