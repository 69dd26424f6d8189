; The SWAR compositor's common case for the i386, by hand: two words of four
; pixels at a time, summed from the three layers into the shadow, for as
; long as neither word of the shadow holds a trail pixel. It is the C++
; sum_plain_pairs of composite_frame_swar.cpp, which stays the rule, in fewer
; instructions than a compiler finds with the i386's seven registers.
;   uint8_t* sum_plain_pairs(const uint8_t* layer, int second, int third,
;                            uint8_t* at, const uint8_t* end)   (cdecl)
bits 32
section .text
global sum_plain_pairs

TRAIL_BYTES equ 0xFEFEFEFE
ONES        equ 0x01010101
HIGH_BITS   equ 0x80808080

; All pointers are kept at the end, and one register counts up from minus the
; bytes to go to zero, so that the count's own add ends the loop.
sum_plain_pairs:
        push    ebp
        push    ebx
        push    esi
        push    edi
        mov     edi, [esp + 36]         ; the end, in the shadow
        mov     ecx, [esp + 32]
        sub     ecx, edi                ; minus the bytes to go, a multiple of 8
        jz      .stop
        mov     esi, [esp + 20]
        sub     esi, ecx                ; the first layer at the end
        mov     ebx, esi
        add     ebx, [esp + 24]         ; the second
        mov     edx, esi
        add     edx, [esp + 28]         ; the third
.pair:
        ; A byte of old is trail where (old ^ TRAIL) - 1 borrows into its top
        ; bit while old's top bit is set.
        mov     eax, [edi + ecx]
        xor     eax, TRAIL_BYTES
        sub     eax, ONES
        and     eax, [edi + ecx]
        mov     ebp, [edi + ecx + 4]
        xor     ebp, TRAIL_BYTES
        sub     ebp, ONES
        and     ebp, [edi + ecx + 4]
        or      eax, ebp
        test    eax, HIGH_BITS
        jnz     .stop
        ; Entries are 1-84: three sum to 252 at most, no byte carrying.
        mov     eax, [esi + ecx]
        add     eax, [ebx + ecx]
        add     eax, [edx + ecx]
        mov     ebp, [esi + ecx + 4]
        add     ebp, [ebx + ecx + 4]
        add     ebp, [edx + ecx + 4]
        mov     [edi + ecx], eax
        mov     [edi + ecx + 4], ebp
        add     ecx, 8
        jnz     .pair
.stop:
        lea     eax, [edi + ecx]
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
