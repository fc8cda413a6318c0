-- The tree of predefined texts, shown in key order. TIPO: minus its key for a root, the root's key for a group, and a
-- thousand times the group's for an item. ESPECIALIDAD is the root's speciality, or -1 for texts that all share.
create table predefinidos (
    tpdregistre  integer not null constraint pk_predefinidos primary key,
    padre        integer default 0 not null,
    descripcion  varchar(40) collate unicode_ci_ai,
    tipo         integer not null,
    especialidad integer not null,
    sistema      integer default 0 not null,
    contenedor   varchar(60) default ''
);

create index ix_predefinidos_padre on predefinidos (padre);

create table predefinidos_textos (
    tpdregistre integer not null constraint pk_predefinidos_textos primary key
                constraint fk_predefinidos_textos references predefinidos on update cascade on delete cascade,
    texto       blob sub_type text
);

create trigger predefinidos_derivats for predefinidos before insert as
begin
    if (new.tipo is null) then
        new.tipo = -new.tpdregistre;
    if (new.especialidad is null) then
        new.especialidad = coalesce((select especialidad from predefinidos where tpdregistre = new.padre), -1);
end;

-- A new item starts with a text of one blank.
create trigger predefinidos_text_inicial for predefinidos after insert as
begin
    if (exists (select 1 from predefinidos where tpdregistre = new.padre and tipo > 0)) then
        insert into predefinidos_textos (tpdregistre, texto) values (new.tpdregistre, ' ');
end;

-- Swaps a node with its previous (direction 0) or next (1) sibling; children and texts follow their node.
-- Returns the node's new key, or 0 when it cannot move.
create procedure predefinidos_up_down (direccio integer, clau integer)
returns (registre integer)
as
begin
    select coalesce(iif(:direccio = 0, max(germa.tpdregistre), min(germa.tpdregistre)), 0)
    from predefinidos node
    join predefinidos germa on germa.padre = node.padre
    where node.tpdregistre = :clau and node.tipo > 0
      and sign(germa.tpdregistre - node.tpdregistre) = iif(:direccio = 0, -1, 1)
    into registre;
    if (registre <> 0) then
    begin
        update predefinidos set tpdregistre = -tpdregistre where tpdregistre in (:clau, :registre);
        update predefinidos set tpdregistre = :clau + :registre + tpdregistre where tpdregistre in (-:clau, -:registre);
        update predefinidos set padre = :clau + :registre - padre where padre in (:clau, :registre);
    end
    suspend;
end;
