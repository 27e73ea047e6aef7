"""Reads what the Windows checks need from a PE32+ program file (.exe):
its sections, its resources and the functions it imports, with the
standard library only.
    exe = PeFile("Dovrin.exe")
    exe.resources()   # {(type, name, language): bytes}
    exe.imports()     # {"KERNEL32.dll": ["CreateFileW", ...], ...}
"""
import struct


class PeFile:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        if self.data[:2] != b"MZ":
            raise ValueError(path + ": not a program file")
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b"PE\0\0":
            raise ValueError(path + ": no PE header")
        sections, optional_size = struct.unpack_from("<H12xH", self.data, pe + 6)
        optional = pe + 24
        if struct.unpack_from("<H", self.data, optional)[0] != 0x20B:
            raise ValueError(path + ": not a 64-bit program")
        self.directories = [struct.unpack_from("<II", self.data, optional + 112 + 8 * i)
                            for i in range(16)]
        self.sections = []
        for i in range(sections):
            at = optional + optional_size + 40 * i
            name = self.data[at:at + 8].rstrip(b"\0").decode()
            size, address, raw_size, raw_at = struct.unpack_from("<IIII", self.data, at + 8)
            self.sections.append((name, address, max(size, raw_size), raw_at))

    def offset(self, rva):
        """The file offset of a relative virtual address."""
        for _, address, size, raw_at in self.sections:
            if address <= rva < address + size:
                return raw_at + rva - address
        raise ValueError("address %#x lies in no section" % rva)

    def c_string(self, at):
        return self.data[at:self.data.index(b"\0", at)].decode("latin-1")

    def resources(self):
        """Every resource, keyed by (type, name, language); a named (not
        numbered) level gives its name as a str."""
        rva, size = self.directories[2]
        if size == 0:
            return {}
        base = self.offset(rva)
        found = {}

        def walk(at, path):
            named, numbered = struct.unpack_from("<12xHH", self.data, at)
            for i in range(named + numbered):
                key, target = struct.unpack_from("<II", self.data, at + 16 + 8 * i)
                if key & 0x80000000:
                    name_at = base + (key & 0x7FFFFFFF)
                    length = struct.unpack_from("<H", self.data, name_at)[0]
                    key = self.data[name_at + 2:name_at + 2 + 2 * length].decode("utf-16-le")
                if target & 0x80000000:
                    walk(base + (target & 0x7FFFFFFF), path + (key,))
                else:
                    data_rva, data_size = struct.unpack_from("<II", self.data, base + target)
                    start = self.offset(data_rva)
                    found[path + (key,)] = self.data[start:start + data_size]

        walk(base, ())
        return found

    def imports(self):
        """The imported functions by DLL (by name; an import by ordinal
        reads as "#<ordinal>")."""
        rva, size = self.directories[1]
        found = {}
        at = self.offset(rva) if size else None
        while at is not None:
            lookup, _, _, name, first_thunk = struct.unpack_from("<IIIII", self.data, at)
            if name == 0:
                break
            functions = found.setdefault(self.c_string(self.offset(name)), [])
            entry = self.offset(lookup or first_thunk)
            while True:
                value = struct.unpack_from("<Q", self.data, entry)[0]
                if value == 0:
                    break
                if value & (1 << 63):
                    functions.append("#%d" % (value & 0xFFFF))
                else:
                    functions.append(self.c_string(self.offset(value & 0x7FFFFFFF) + 2))
                entry += 8
            at += 20
        return found
