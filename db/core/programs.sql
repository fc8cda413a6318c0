create sequence c_program;

-- The distributed program files. The main program runs only when its row has its own compact version.
create table ut_program (
    id integer not null primary key,
    name varchar(250) not null,
    data blob sub_type binary,
    version varchar(20),
    ruta varchar(250),
    comprimido integer default 0,
    pasado integer default 0,
    manifest blob sub_type text,             -- the signed list of the package that the file came in
    firma blob sub_type binary               -- the signature of that list
);

create trigger ut_program_key for ut_program before insert
as
begin
    if (new.id is null) then
        new.id = next value for c_program;
end;

-- The installation: the row whose master is 1.
create table ut_orvo (
    master integer not null primary key,
    id_registro varchar(40),
    nombre_maquina varchar(30),              -- the workstation that fetches updates
    tipo_act varchar(10),
    serverorvo varchar(250),
    act_pendiente integer default 0 not null,
    actualizando integer default 0 not null,
    version varchar(20)
);

insert into ut_program (name, version) values ('ambrela.exe', :program_version);

insert into ut_orvo (master, id_registro, nombre_maquina, tipo_act, serverorvo, version)
values (1, '0', '', 'FILE', '', :program_version);
