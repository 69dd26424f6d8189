; The program's first instructions and every crossing between real mode and
; 32-bit protected mode.
;
; DOS loads the .COM at offset 100h of its segment. The stub checks the
; machine, then switches the CPU into protected mode itself, with flat code
; and data segments based where DOS loaded us: an address names the same byte
; in both modes, the low 64 KB of it reachable from real mode too. Each BIOS
; or DOS service, and each hardware interrupt, is run by dropping back to real
; mode for the length of the call, so the BIOS clock and keyboard keep going
; while the game runs.

        cpu 386

CODE32  equ 08h
DATA32  equ 10h
CODE16  equ 18h
DATA16  equ 20h

; The layout of RealModeRegisters in platform/hosts/dos/runtime/real_mode.h.
REG_EAX equ 0
REG_EBX equ 4
REG_ECX equ 8
REG_EDX equ 12
REG_ESI equ 16
REG_EDI equ 20
REG_DS  equ 24
REG_ES  equ 26
REG_FLAGS equ 28
REG_DWORDS equ 8

; The x87 set to round to nearest in 53-bit double precision, exceptions
; masked: the arithmetic of a double everywhere else.
FPU_DOUBLE_PRECISION equ 027Fh

IDT_VECTORS equ 78h

extern dos_main
extern __file_end, __bss_end, __paragraphs_needed
global start, dos_real_interrupt, dos_exit, dos_load_base, dos_real_segment

section .stub16 progbits alloc exec nowrite align=16

; ---------------------------------------------------------------- real mode

        bits 16
start:
        cld
        mov ax, [2]                     ; PSP: the first segment past our memory
        mov bx, cs
        sub ax, bx
        cmp ax, __paragraphs_needed
        jb .no_memory
        smsw ax
        test al, 1                      ; PE already set: a memory manager runs DOS in V86
        jnz .virtual_8086
        fninit
        mov word [fpu_probe], 5A5Ah
        fnstsw [fpu_probe]
        cmp word [fpu_probe], 0
        jne .no_fpu
        fnstcw [fpu_probe]
        mov ax, [fpu_probe]
        and ax, 103Fh
        cmp ax, 003Fh
        jne .no_fpu

        xor eax, eax
        mov ax, cs
        mov [dos_real_segment], ax
        mov [rm_continue + 2], ax
        shl eax, 4
        mov [dos_load_base], eax
        mov bx, gdt + 8
        mov cx, (gdt_end - gdt) / 8 - 1
.set_base:
        mov [bx + 2], ax
        ror eax, 16
        mov [bx + 4], al
        ror eax, 16
        add bx, 8
        loop .set_base
        add [gdtr + 2], eax
        add [idtr + 2], eax

        cli
        mov sp, rm_stack_top
        o32 lgdt [gdtr]
        o32 lidt [idtr]
        mov eax, cr0
        or al, 1
        mov cr0, eax
        jmp dword CODE32:protected_start

.no_memory:
        mov dx, msg_no_memory
        jmp refuse
.virtual_8086:
        mov dx, msg_virtual_8086
        jmp refuse
.no_fpu:
        mov dx, msg_no_fpu
refuse:
        mov ah, 09h
        int 21h
        mov ax, 4C01h
        int 21h

%macro real_mode_segments 0
        mov ax, cs
        mov ds, ax
        mov es, ax
        mov fs, ax
        mov gs, ax
        mov ss, ax
        lidt [rm_idtr]
%endmacro

%macro protected_segments 0
        mov ax, DATA32
        mov ds, ax
        mov es, ax
        mov fs, ax
        mov gs, ax
        mov ss, ax
%endmacro

; Interrupts off; continues in real mode at rm_continue, on the real-mode stack.
        bits 32
leave_protected_mode:
        mov esp, rm_stack_top
        jmp CODE16:.in_16_bit_segment
        bits 16
.in_16_bit_segment:
        ; Real mode keeps the limits loaded here: 64 KB, as it expects.
        mov ax, DATA16
        mov ds, ax
        mov es, ax
        mov fs, ax
        mov gs, ax
        mov ss, ax
        mov eax, cr0
        and al, 0FEh
        mov cr0, eax
        jmp far [cs:rm_continue]

; Interrupts off; continues in protected mode at pm_continue.
enter_protected_mode:
        o32 lidt [cs:idtr]
        mov eax, cr0
        or al, 1
        mov cr0, eax
        jmp far dword [cs:pm_continue]

; In real mode after the game: the status to DOS.
rm_exit:
        real_mode_segments
        mov ah, 4Ch
        mov al, [exit_status]
        int 21h

; In real mode after a CPU exception: text mode, one line, a failing status.
rm_fault:
        real_mode_segments
        mov sp, rm_stack_top
        sti
        mov ax, 0003h
        int 10h
        mov al, [fault_vector]
        mov ah, al
        and ah, 0Fh
        shr al, 4
        mov bx, hex_digits
        xlat
        xchg al, ah
        xlat
        mov [msg_fault_vector], ah
        mov [msg_fault_vector + 1], al
        mov dx, msg_fault
        mov ah, 09h
        int 21h
        mov ax, 4C02h
        int 21h

; --------------------------------------------------------- protected mode

        bits 32
protected_start:
        protected_segments
        mov edi, __file_end
        mov ecx, __bss_end
        sub ecx, edi
        shr ecx, 2
        xor eax, eax
        rep stosd
        mov esp, pm_stack_top
        fldcw [fpu_control]
        sti
        call dos_main
        push eax
        call dos_exit

; void dos_exit(int status): back to DOS with the status, from anywhere.
dos_exit:
        cli
        mov eax, [esp + 4]
        mov [exit_status], al
        mov word [rm_continue], rm_exit
        jmp leave_protected_mode

; void dos_real_interrupt(int vector, RealModeRegisters* registers)
dos_real_interrupt:
        push esi
        push edi
        pushfd
        cli
        mov eax, [esp + 16]
        shl eax, 2
        mov [rm_vector], ax
        mov esi, [esp + 20]
        mov edi, rm_registers
        mov ecx, REG_DWORDS
        rep movsd
        call real_mode_call
        mov esi, rm_registers
        mov edi, [esp + 20]
        mov ecx, REG_DWORDS
        rep movsd
        popfd
        pop edi
        pop esi
        ret

; Runs the real-mode handler of the vector at rm_vector with rm_registers, as
; an INT instruction would, and keeps what it returns there. Interrupts off;
; every protected-mode register survives.
real_mode_call:
        pushad
        mov [pm_saved_esp], esp
        mov word [rm_continue], .in_real_mode
        jmp leave_protected_mode
        bits 16
.in_real_mode:
        real_mode_segments
        xor ax, ax
        mov fs, ax
        mov bx, [rm_vector]
        mov eax, [fs:bx]
        mov [rm_target], eax
        mov ax, [rm_registers + REG_ES]
        mov es, ax
        push word [rm_registers + REG_DS]
        mov eax, [rm_registers + REG_EAX]
        mov ebx, [rm_registers + REG_EBX]
        mov ecx, [rm_registers + REG_ECX]
        mov edx, [rm_registers + REG_EDX]
        mov esi, [rm_registers + REG_ESI]
        mov edi, [rm_registers + REG_EDI]
        pop ds
        ; Pending hardware interrupts are taken here, in real mode.
        sti
        pushf
        cli
        call far [cs:rm_target]
        cli
        pushf
        push ds
        mov ds, [cs:dos_real_segment]
        pop word [rm_registers + REG_DS]
        pop word [rm_registers + REG_FLAGS]
        mov [rm_registers + REG_EAX], eax
        mov [rm_registers + REG_EBX], ebx
        mov [rm_registers + REG_ECX], ecx
        mov [rm_registers + REG_EDX], edx
        mov [rm_registers + REG_ESI], esi
        mov [rm_registers + REG_EDI], edi
        mov ax, es
        mov [rm_registers + REG_ES], ax
        mov dword [pm_continue], .back
        jmp enter_protected_mode
        bits 32
.back:
        protected_segments
        mov esp, [pm_saved_esp]
        popad
        ret

; One entry point per vector, each pushing its number.
%assign v 0
%rep IDT_VECTORS
vector_%[v]:
        push dword v
  %if v >= 8 && v < 16
        jmp master_irq_or_fault
  %elif v >= 70h
        jmp reflect_interrupt
  %else
        jmp fatal_exception
  %endif
%assign v v + 1
%endrep

; Vectors 8-15 are both CPU exceptions and IRQ 0-7, where the BIOS put the
; master PIC: the PIC's in-service register tells which it is.
master_irq_or_fault:
        push eax
        push ecx
        mov ecx, [esp + 8]
        sub ecx, 8
        mov al, 0Bh                     ; OCW3: read the in-service register
        out 20h, al
        in al, 20h
        mov ah, al
        mov al, 0Ah                     ; and back to the request register
        out 20h, al
        shr ah, cl
        test ah, 1
        pop ecx
        pop eax
        jnz reflect_interrupt
        ; IRQ 7 with nothing in service is the PIC's spurious interrupt.
        cmp dword [esp], 15
        jne fatal_exception
        add esp, 4
        iretd

reflect_interrupt:
        push eax
        mov eax, [esp + 4]
        shl eax, 2
        mov [rm_vector], ax
        pop eax
        call real_mode_call
        add esp, 4
        iretd

fatal_exception:
        cli
        protected_segments
        mov eax, [esp]
        mov [fault_vector], al
        mov word [rm_continue], rm_fault
        jmp leave_protected_mode

; ------------------------------------------------------------------- data

section .stub16data progbits alloc noexec write align=16

gdt:    dq 0
        dw 0FFFFh, 0                    ; CODE32: 4 GB, base set at start-up
        db 0, 9Ah, 0CFh, 0
        dw 0FFFFh, 0                    ; DATA32
        db 0, 92h, 0CFh, 0
        dw 0FFFFh, 0                    ; CODE16: 64 KB, for the way back
        db 0, 9Ah, 00h, 0
        dw 0FFFFh, 0                    ; DATA16
        db 0, 92h, 00h, 0
gdt_end:

        align 4
        dw 0
gdtr:   dw gdt_end - gdt - 1
        dd gdt                          ; the load base is added at start-up
        dw 0
idtr:   dw IDT_VECTORS * 8 - 1
        dd idt
        dw 0
rm_idtr:
        dw 3FFh                         ; the real-mode vectors at 0:0
        dd 0

        align 8
idt:
%assign v 0
%rep IDT_VECTORS
  %if v < 20h || v >= 70h
        dw vector_%[v], CODE32
        db 0, 8Eh                       ; 32-bit interrupt gate
        dw 0
  %else
        dq 0                            ; not present: raises exception 0Bh
  %endif
%assign v v + 1
%endrep

        align 4
dos_load_base:  dd 0                    ; linear address of offset 0
pm_saved_esp:   dd 0
rm_target:      dd 0
pm_continue:    dd 0
                dw CODE32
rm_continue:    dw 0, 0
dos_real_segment: dw 0
rm_vector:      dw 0
fpu_probe:      dw 0
fpu_control:    dw FPU_DOUBLE_PRECISION
exit_status:    db 0
fault_vector:   db 0

        align 4
rm_registers:   times REG_DWORDS dd 0

hex_digits:     db "0123456789ABCDEF"
msg_no_memory:  db "plasmaworm: not enough free conventional memory to start", 13, 10, "$"
msg_virtual_8086:
        db "plasmaworm: the CPU is in virtual 8086 mode; start DOS without EMM386 or another memory manager", 13, 10, "$"
msg_no_fpu:     db "plasmaworm: this game needs a maths coprocessor (387, 486DX or later)", 13, 10, "$"
msg_fault:      db "plasmaworm: stopped by CPU exception "
msg_fault_vector:
                db "00h", 13, 10, "$"

section .lowbss nobits alloc noexec write align=16
                resb 4096
rm_stack_top:

section .bss nobits alloc noexec write align=16
                resb 16384
pm_stack_top:
